export {
  faviconServiceUrl,
  fetchFavicon,
  faviconDisplayUrl,
  faviconFileName,
  faviconDataContent,
  storeFaviconContent,
  type FaviconResult,
} from "./favicons";
export { validateImageFile, readImageFile } from "./imageFiles";
export { storeImage, loadStoredImage, deleteStoredImage, type ImageFolder } from "./imageStore";
export { useStoredImage } from "./useStoredImage";
export { IMAGE_FILE_ACCEPT } from "./imageTypes";
export { deleteImagesLater, deleteDeferredImagesNow, type DeferredDelete } from "./deferredImageDeletes";
