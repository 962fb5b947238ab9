import { createContext, useContext, useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from "react";
import { createAppStore, type AppActions, type AppState, type AppStore } from "./appStore";

export type AppContextValue = AppState & AppActions;

const AppContext = createContext<AppContextValue | null>(null);
const StoreContext = createContext<AppStore | null>(null);
const started = new WeakSet<AppStore>();

export function AppProvider({ children, store: given }: { children: ReactNode; store?: AppStore }) {
  const [store] = useState(() => given ?? createAppStore());
  const state = useSyncExternalStore(store.subscribe, store.getState, store.getState);

  useEffect(() => {
    // Once per container, even when the effect is replayed in development.
    if (started.has(store)) return;
    started.add(store);
    void store.reload();
  }, [store]);

  const value = useMemo<AppContextValue>(() => {
    const { getState: _g, subscribe: _s, ...actions } = store;
    return { ...state, ...actions };
  }, [state, store]);

  return (
    <StoreContext.Provider value={store}>
      <AppContext.Provider value={value}>{children}</AppContext.Provider>
    </StoreContext.Provider>
  );
}

export function useApp(): AppContextValue {
  const value = useContext(AppContext);
  if (!value) throw new Error("useApp must be used within AppProvider");
  return value;
}

// The live store, for flows that must read the document as it is now (after their own
// await), rather than as it was when the component last drew.
export function useAppStore(): AppStore {
  const store = useContext(StoreContext);
  if (!store) throw new Error("useApp must be used within AppProvider");
  return store;
}
