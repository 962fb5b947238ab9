import { useEffect, useSyncExternalStore } from "react";
import { useApp, useAppStore } from "../../store/AppProvider";
import type { AppStore } from "../../store/appStore";
import { listen } from "../../store/events";
import { takeEarlyQuickAdd } from "../../store/shell";
import { sendAddLink } from "../../workspace/addLinkEvent";
import { pendingQuickAdd, readyToDeliver, sessionOf, startQuickAdd } from "./quickAdd";
import { matchShortcut, shortcutsActive } from "./shortcutKeys";

export const GLOBAL_ADD_LINK_EVENT = "ombrel://global-add-link";
const DELIVERY_DELAY_MS = 60;
const SEARCH_FOCUS_DELAY_MS = 50;

function showHome(store: AppStore) {
  if (store.getState().currentScreen !== "home") store.setCurrentScreen("home");
}

function focusSearch() {
  const field = [...document.querySelectorAll<HTMLInputElement>("input[placeholder]")].find((input) =>
    input.placeholder.includes("Search"),
  );
  field?.focus();
}

// Mounted once for the page's life: the host event, the in-page keys and the delivery of a
// pending quick add.
export function ShortcutsController() {
  const { currentScreen, isAppUnlocked, secrets, data } = useApp();
  const store = useAppStore();
  const pending = useSyncExternalStore(pendingQuickAdd.subscribe, pendingQuickAdd.get, pendingQuickAdd.get);

  useEffect(() => {
    const stop = listen(GLOBAL_ADD_LINK_EVENT, () => void startQuickAdd(store));
    takeEarlyQuickAdd().then(
      (asked) => asked && void startQuickAdd(store),
      () => {},
    );
    return stop;
  }, [store]);

  useEffect(() => {
    if (!shortcutsActive(currentScreen)) return;
    const onKey = (event: KeyboardEvent) => {
      const key = matchShortcut(event);
      if (!key) return;
      event.preventDefault();
      switch (key) {
        case "k":
          showHome(store);
          setTimeout(focusSearch, SEARCH_FOCUS_DELAY_MS);
          return;
        case "n":
          return void startQuickAdd(store);
        case ",":
          return store.setCurrentScreen("settings");
        case "1":
        case "2":
          showHome(store);
          return store.setViewMode(key === "1" ? "grid" : "list");
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [currentScreen, store]);

  const ready = pending !== null && readyToDeliver(currentScreen, sessionOf({ data, secrets, isAppUnlocked }));

  useEffect(() => {
    if (!ready) return;
    // Give the newly shown workspace time to start listening.
    const timer = setTimeout(() => {
      const request = pendingQuickAdd.get();
      if (!request) return;
      pendingQuickAdd.set(null);
      sendAddLink(request.initialUrl);
    }, DELIVERY_DELAY_MS);
    return () => clearTimeout(timer);
  }, [ready, pending, currentScreen, isAppUnlocked]);

  return null;
}
