import { decideScreen } from "./screenRule";
import { defaultAppData, defaultSecretsData } from "../store/defaults";

const hash = { hash: "$argon2id$v=19$m=19456,t=2,p=1$x$y", salt: "" };

describe("screen rule", () => {
  it.each([
    // onboarded, lock flag, password, default view → screen, unlock, view
    [false, true, hash, "list", "onboarding", false, "list"],
    [true, true, hash, "grid", "lock", false, "grid"],
    [true, true, null, "grid", "home", true, "grid"],
    [true, false, hash, "list", "home", true, "list"],
    [true, false, null, "", "home", true, "grid"],
  ] as const)("onboarded=%s lock=%s password=%j view=%j → %s", (onboarded, lock, password, view, screen, unlock, viewMode) => {
    const data = defaultAppData();
    data.profile.onboardingCompleted = onboarded;
    data.settings.defaultView = view;
    const secrets = { ...defaultSecretsData(), appLockEnabled: lock, appPasswordHash: password };
    expect(decideScreen(data, secrets)).toEqual({ screen, unlock, viewMode });
  });
});
