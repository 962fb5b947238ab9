import { isSensitiveLabel } from "./sensitiveLabel";

describe("isSensitiveLabel", () => {
  it.each([
    ["  PASSWORD  ", true],
    ["my pass", true],
    ["OTP seed", true],
    ["2FA backup", true],
    ["API Key", true],
    ["apikey", true],
    ["Access Token", true],
    ["client secret", true],
    ["Private Key", true],
    ["privatekey.pem", true],
    ["Passport", true],
    ["Bypass code", true],
    ["Footprint", true],
    ["Email", false],
    ["User", false],
    ["Note", false],
    ["api  key", false],
    ["", false],
  ])("%j → %s", (label, expected) => {
    expect(isSensitiveLabel(label)).toBe(expected);
  });
});
