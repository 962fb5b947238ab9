import { profileChanged } from "./profileChange";

const stored = { displayName: "Ada", avatarLocalPath: "/data/Ombrel/images/profile/a.png" };
const untouched = { name: "Ada", pendingImage: null, removing: false };

it.each([
  ["nothing edited", {}, stored, false],
  ["the stored name with spaces around it", { name: "  Ada " }, stored, false],
  ["a new name", { name: "Grace" }, stored, true],
  ["a chosen image", { pendingImage: "data:image/png;base64,AA==" }, stored, true],
  ["removing a stored image", { removing: true }, stored, true],
  ["removing when nothing is stored", { removing: true }, { ...stored, avatarLocalPath: "" }, false],
] as const)("%s", (_case, edit, storedProfile, changed) => {
  expect(profileChanged({ ...untouched, ...edit }, storedProfile)).toBe(changed);
});
