// The in-page quick-add entry: sent on the window, carried out by the workspace.
export const ADD_LINK_EVENT = "ombrel:add-link";

export interface AddLinkDetail {
  initialUrl: string;
}

export function sendAddLink(initialUrl: string): void {
  window.dispatchEvent(new CustomEvent<AddLinkDetail>(ADD_LINK_EVENT, { detail: { initialUrl } }));
}
