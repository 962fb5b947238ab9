// Component tests run the real store over the in-memory host that records every command.
import { render, waitFor } from "@testing-library/react";
import type { ReactNode } from "react";
import { AppProvider, useApp } from "../../store/AppProvider";
import { createAppStore, type AppStore } from "../../store/appStore";
import { createMemoryHost, type MemoryHost } from "../../store/memoryTransport";
import { setTransport } from "../../store/transport";
import { clearImageCacheForTests } from "../pictures/imageStore";

export interface Fixture {
  host: MemoryHost;
  store: AppStore;
}

export function setUpStore(app: object, secrets: object = {}): Fixture {
  const host = createMemoryHost();
  host.documents.app = JSON.stringify(app);
  host.documents.secrets = JSON.stringify(secrets);
  setTransport(host.transport);
  clearImageCacheForTests();
  return { host, store: createAppStore() };
}

// Like the app's screens, the content appears only once the documents are loaded.
function AfterLoad({ children }: { children: ReactNode }) {
  return useApp().loading ? null : <>{children}</>;
}

// The container loads the documents itself; the recorded calls start after that load.
export async function renderWithStore(fixture: Fixture, ui: ReactNode) {
  const result = render(
    <AppProvider store={fixture.store}>
      <AfterLoad>{ui}</AfterLoad>
    </AppProvider>,
  );
  await waitFor(() => expect(fixture.store.getState().loading).toBe(false));
  fixture.host.calls.length = 0;
  return result;
}

export function writeDocuments(fixture: Fixture, app: object, secrets: object) {
  fixture.host.documents.app = JSON.stringify(app);
  fixture.host.documents.secrets = JSON.stringify(secrets);
}

export const category = (id: string, name: string, position: number, isLocked = false) => ({
  id,
  name,
  position,
  isLocked,
  createdAt: "2026-01-01T00:00:00.000Z",
  updatedAt: "2026-01-01T00:00:00.000Z",
});

export const linkRecord = (id: string, categoryId: string, name: string, extra: object = {}) => ({
  id,
  categoryId,
  name,
  url: `https://${id}.example`,
  description: "",
  faviconLocalPath: "",
  faviconRemoteUrl: "",
  customImageLocalPath: "",
  position: 0,
  pinned: false,
  visitCount: 0,
  lastOpenedAt: "",
  createdAt: "2026-01-01T00:00:00.000Z",
  updatedAt: "2026-01-01T00:00:00.000Z",
  extraFields: [],
  ...extra,
});
