import { createContext, useContext, useEffect, useMemo, useState, useSyncExternalStore, type ReactNode } from "react";
import { createAppStore, type AppActions, type AppState, type AppStore } from "./appStore";

// The search query changes with every key, so it is not part of this value: components that
// show it subscribe to it alone (`useAppSelector`), and a keystroke redraws what shows the
// results instead of every part of the app that reads the workspace.
export type AppContextValue = Omit<AppState, "searchQuery"> & AppActions;

const AppContext = createContext<AppContextValue | null>(null);
const StoreContext = createContext<AppStore | null>(null);
const started = new WeakSet<AppStore>();

export function AppProvider({ children, store: given }: { children: ReactNode; store?: AppStore }) {
  const [store] = useState(() => given ?? createAppStore());
  const [stateBesidesQuery] = useState(() => latestBesidesQuery(store));
  const state = useSyncExternalStore(store.subscribe, stateBesidesQuery, stateBesidesQuery);

  useEffect(() => {
    // Once per container, even when the effect is replayed in development.
    if (started.has(store)) return;
    started.add(store);
    void store.reload();
  }, [store]);

  const value = useMemo<AppContextValue>(() => {
    const { getState: _g, subscribe: _s, ...actions } = store;
    const { searchQuery: _q, ...rest } = state;
    return { ...rest, ...actions };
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

// A piece of the live state, redrawing the component only when that piece changes: `select`
// must answer the same value for the same state (a member, or a comparison of members).
export function useAppSelector<T>(select: (state: AppState) => T): T {
  const store = useAppStore();
  const current = () => select(store.getState());
  return useSyncExternalStore(store.subscribe, current, current);
}

// The state as it was at the last change of anything but the search query.
function latestBesidesQuery(store: AppStore): () => AppState {
  let last = store.getState();
  return () => {
    const now = store.getState();
    if (!sameBesidesQuery(last, now)) last = now;
    return last;
  };
}

function sameBesidesQuery(a: AppState, b: AppState): boolean {
  for (const key of Object.keys(b) as (keyof AppState)[]) {
    if (key !== "searchQuery" && !Object.is(a[key], b[key])) return false;
  }
  return true;
}
