// The workspace state: both documents and the session, in one object that changes
// synchronously, so a save called right after a change writes the new document.
import { initAppDirs, readAppData, readSecretsData, writeAppData, writeSecretsData } from "./host";
import { defaultAppData, defaultSecretsData } from "./defaults";
import { mergeAppData, mergeSecretsData } from "./merge";
import { errorText } from "./errorText";
import { toast } from "../primitives/toasts";
import type { AppData, Screen, SecretsData } from "./types";

export type SortMode = string;

export interface AppState {
  data: AppData;
  secrets: SecretsData;
  loading: boolean;
  error: string | null;
  currentScreen: Screen | string;
  isAppUnlocked: boolean;
  unlockedCategoryIds: ReadonlySet<string>;
  selectedCategoryId: string | null;
  searchQuery: string;
  sortMode: SortMode;
  viewMode: string;
}

// Either a whole new value (a document, a session member) or a function of the current one.
export type ValueUpdate<T> = T | ((current: T) => T);

function resolve<T>(update: ValueUpdate<T>, current: T): T {
  return typeof update === "function" ? (update as (c: T) => T)(current) : update;
}

export function initialAppState(): AppState {
  return {
    data: defaultAppData(),
    secrets: defaultSecretsData(),
    loading: true,
    error: null,
    currentScreen: "loading",
    isAppUnlocked: false,
    unlockedCategoryIds: new Set(),
    selectedCategoryId: null,
    searchQuery: "",
    sortMode: "manual",
    viewMode: "grid",
  };
}

export function createAppStore() {
  let state = initialAppState();
  const listeners = new Set<() => void>();

  const getState = () => state;
  const subscribe = (listener: () => void) => {
    listeners.add(listener);
    return () => listeners.delete(listener);
  };
  const update = (patch: Partial<AppState>) => {
    state = { ...state, ...patch };
    for (const listener of [...listeners]) listener();
  };
  const setter =
    <K extends keyof AppState>(key: K) =>
    (value: ValueUpdate<AppState[K]>) =>
      update({ [key]: resolve(value, state[key]) } as Partial<AppState>);

  async function reload(): Promise<void> {
    update({ loading: true, error: null });
    try {
      await initAppDirs();
      // The small document first: the host checks a document after answering it, and at
      // 100 000 links that check would hold the secrets' answer back for half a second.
      const [secrets, app] = await Promise.all([readSecretsData(), readAppData()]);
      update({ data: mergeAppData(app), secrets: mergeSecretsData(secrets) });
    } catch (error) {
      const message = errorText(error);
      update({ error: message });
      toast.error(`Failed to load data: ${message}`);
    } finally {
      update({ loading: false });
    }
  }

  // The document is taken as it stands at the call; a failure is reported, then passed on.
  async function write<T>(send: (document: T) => Promise<unknown>, document: T, failure: string): Promise<void> {
    try {
      await send(document);
    } catch (error) {
      toast.error(`${failure}: ${errorText(error)}`);
      throw error;
    }
  }

  const save = () => write(writeAppData, state.data, "Failed to save data");
  const saveSecrets = () => write(writeSecretsData, state.secrets, "Failed to save secrets");

  const actions = {
    setData: setter("data"),
    setSecrets: setter("secrets"),
    save,
    saveSecrets,
    reload,
    setCurrentScreen: setter("currentScreen"),
    setAppUnlocked: setter("isAppUnlocked"),
    unlockCategory: (id: string) => update({ unlockedCategoryIds: new Set([...state.unlockedCategoryIds, id]) }),
    lockCategory: (id: string) => {
      const next = new Set(state.unlockedCategoryIds);
      next.delete(id);
      update({ unlockedCategoryIds: next });
    },
    lockAllCategories: () => update({ unlockedCategoryIds: new Set() }),
    // "Lock & Logout": the unlock screen, with every category closed again, in one change.
    lockApp: () => update({ unlockedCategoryIds: new Set(), isAppUnlocked: false, currentScreen: "lock" }),
    setSelectedCategoryId: setter("selectedCategoryId"),
    setSearchQuery: setter("searchQuery"),
    setSortMode: setter("sortMode"),
    setViewMode: setter("viewMode"),
  };

  return { getState, subscribe, ...actions };
}

export type AppStore = ReturnType<typeof createAppStore>;
export type AppActions = Omit<AppStore, "getState" | "subscribe">;
