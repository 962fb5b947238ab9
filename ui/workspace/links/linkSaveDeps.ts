// Wires the link save to the live store, the host and the picture helpers.
import type { AppStore } from "../../store/appStore";
import { encryptValue, generateUuid, getEncryptionKey, initEncryptionKey } from "../../store/host";
import { nowTimestamp } from "../../store/timestamp";
import { deleteStoredImage, faviconServiceUrl, fetchFavicon, storeImage } from "../pictures";
import type { LinkSaveDeps } from "./saveLink";

// `getKey` lets a dialog share the key it already fetched.
export function linkSaveDeps(store: AppStore, getKey: LinkSaveDeps["getEncryptionKey"] = getEncryptionKey): LinkSaveDeps {
  return {
    getData: () => store.getState().data,
    getSecrets: () => store.getState().secrets,
    setData: store.setData,
    setSecrets: store.setSecrets,
    save: store.save,
    saveSecrets: store.saveSecrets,
    generateUuid,
    initEncryptionKey,
    getEncryptionKey: getKey,
    encryptValue,
    storeImage,
    deleteStoredImage,
    faviconServiceUrl: (url) => faviconServiceUrl(url),
    fetchFaviconPath: async (url) => (await fetchFavicon(url)).localPath,
    now: nowTimestamp,
  };
}
