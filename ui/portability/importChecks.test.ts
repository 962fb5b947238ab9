import { describe, expect, it } from "vitest";
import { checkImportFileName, parseImportText } from "./importChecks";

const goodCategory = { id: "c1", name: "Work" };
const goodLink = { id: "l1", name: "Docs", url: "https://docs.example.com", categoryId: "c1" };

function fileWith(overrides: Record<string, unknown> = {}, appData: Record<string, unknown> = {}) {
  return {
    version: "1.0",
    exportedAt: "2026-01-02T03:04:05.006Z",
    appData: { profile: {}, settings: {}, categories: [goodCategory], links: [goodLink], ...appData },
    ...overrides,
  };
}

const text = (value: unknown) => JSON.stringify(value);

describe("import file name", () => {
  it.each([
    ["backup.json", null],
    ["tessera-export-2026-01-02.json", null],
    ["backup.JSON", "Please select a .json file exported from Tessera."],
    ["backup.json.txt", "Please select a .json file exported from Tessera."],
    ["backup", "Please select a .json file exported from Tessera."],
  ])("%s", (name, error) => {
    expect(checkImportFileName(name)).toBe(error);
  });
});

describe("import file checks", () => {
  it.each<[string, string, string]>([
    ["empty text", "", "Failed to read file contents."],
    ["not JSON", "{ nope", "File is not valid JSON. Make sure you selected the correct file."],
    ["a bare string", text("hello"), "File is not a valid JSON object."],
    ["null", "null", "File is not a valid JSON object."],
    // A top-level list passes the object check and fails on its missing version.
    ["a list", text([1, 2]), 'Missing or invalid "version" field.'],
    ["numeric version", text(fileWith({ version: 1 })), 'Missing or invalid "version" field.'],
    ["version 0.9", text(fileWith({ version: "0.9" })), 'Unsupported export version: "0.9". Expected version 1.x.'],
    ["version v1", text(fileWith({ version: "v1" })), 'Unsupported export version: "v1". Expected version 1.x.'],
    ["empty version", text(fileWith({ version: "" })), 'Unsupported export version: "". Expected version 1.x.'],
    ["no exportedAt", text(fileWith({ exportedAt: null })), 'Missing or invalid "exportedAt" timestamp.'],
    ["appData text", text(fileWith({ appData: "x" })), 'Missing or invalid "appData" field.'],
    ["no profile", text(fileWith({}, { profile: null })), 'Missing or invalid "appData.profile" field.'],
    ["categories object", text(fileWith({}, { categories: {} })), 'Missing or invalid "appData.categories" — expected an array.'],
    ["links missing", text(fileWith({}, { links: undefined })), 'Missing or invalid "appData.links" — expected an array.'],
    ["category id empty", text(fileWith({}, { categories: [goodCategory, { id: "", name: "X" }] })), 'Category at index 1 is missing a valid "id".'],
    ["category not a record", text(fileWith({}, { categories: [null] })), 'Category at index 0 is missing a valid "id".'],
    ["category name blank", text(fileWith({}, { categories: [{ id: "c1", name: "   " }] })), 'Category at index 0 is missing a valid "name".'],
    // Categories are checked before links, whatever the links hold.
    ["bad category and bad link", text(fileWith({}, { categories: [{ id: 7 }], links: [{}] })), 'Category at index 0 is missing a valid "id".'],
    ["link id number", text(fileWith({}, { links: [goodLink, { ...goodLink, id: 5 }] })), 'Link at index 1 is missing a valid "id".'],
    ["link name blank", text(fileWith({}, { links: [{ ...goodLink, name: " " }] })), 'Link at index 0 is missing a valid "name".'],
    ["link url blank", text(fileWith({}, { links: [{ ...goodLink, url: "  " }] })), 'Link at index 0 ("Docs") is missing a valid "url".'],
    ["link without category", text(fileWith({}, { links: [{ ...goodLink, categoryId: "" }] })), 'Link "Docs" is missing a valid "categoryId".'],
    ["sensitiveFields null", text(fileWith({ sensitiveFields: null })), '"sensitiveFields" must be an object if present.'],
    ["sensitiveFields text", text(fileWith({ sensitiveFields: "x" })), '"sensitiveFields" must be an object if present.'],
    ["entry not a record", text(fileWith({ sensitiveFields: { f1: "abc" } })), 'sensitiveFields["f1"] must be an object with ciphertext and nonce.'],
    ["entry without nonce", text(fileWith({ sensitiveFields: { f1: { ciphertext: "abc" } } })), 'sensitiveFields["f1"] is missing ciphertext or nonce.'],
  ])("%s", (_name, input, message) => {
    expect(parseImportText(input)).toEqual({ ok: false, error: message });
  });

  it.each([
    ["version 2.0 with no sensitive values", fileWith({ version: "2.0" }), 1, 1, false],
    ["version 1 with empty sensitiveFields", fileWith({ version: "1", sensitiveFields: {} }), 1, 1, false],
    [
      "sensitive values and odd settings",
      fileWith({ sensitiveFields: { f1: { ciphertext: "a", nonce: "b" } } }, { settings: 3, categories: [], links: [goodLink, goodLink] }),
      0,
      2,
      true,
    ],
  ])("accepts %s", (_name, file, categoryCount, linkCount, hasSensitiveValues) => {
    const result = parseImportText(text(file));
    expect(result).toEqual({ ok: true, summary: { file, categoryCount, linkCount, hasSensitiveValues } });
  });
});
