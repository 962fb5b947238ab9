import { link } from "./testLinks";
import { buildSearchText, findMatches, findMatchesAmong, type TextMatches } from "./searchLinks";

// Records whose texts hold the needles' pieces at their edges, twice, or only in part; a
// match far after the one before it, and matches in neighbouring records.
const names = Array.from({ length: 40 }, (_, i) => `record ${i}`);
names[3] = "gagarden"; // a partial start before the match
names[4] = "garden"; // the whole field
names[5] = "gard"; // ends where the next field begins
names[6] = "aab"; // the needle right after the start of the last one
names[30] = "xgarden"; // far after the last hit
names[31] = "garde"; // the match would need the next record's text
names[32] = "nsgarden garden s"; // two matches in one record
names[39] = "the very end: garden";
const links = names.map((name, i) => link(name, { url: i === 5 ? "en.example" : `site${i}.example` }));
const search = buildSearchText(links, "plain");
const naive = (needle: string) => names.flatMap((_, i) => (names[i].toLowerCase().includes(needle) || links[i].url.includes(needle) ? [i] : []));

const scan = (needle: string) => findMatches(search, needle);

function refined(lastNeedle: string, needle: string, keep: (record: number) => boolean = () => true) {
  const last = scan(lastNeedle);
  const kept = last.records.flatMap((record, k) => (keep(record) ? [k] : []));
  return findMatchesAmong(search, needle, lastNeedle, { records: kept.map((k) => last.records[k]), firstHits: kept.map((k) => last.firstHits[k]) });
}

// What a caller relies on: each record listed once, with where its text first holds the needle.
function checked({ records, firstHits }: TextMatches, needle: string) {
  expect(new Set(records).size).toBe(records.length);
  records.forEach((record, k) => expect(search.text.indexOf(needle, search.starts[record])).toBe(firstHits[k]));
  return [...records].sort((a, b) => a - b);
}

describe("scanning the kept search text", () => {
  it.each(["g", "ga", "garden", "garden s", "gaga", "garde", "den", "record 3", "1", ".example", "nope", "n"])(
    "%j: the whole text is scanned for exactly the records holding it",
    (needle) => {
      expect(checked(scan(needle), needle)).toEqual(naive(needle));
    },
  );

  it.each([
    ["g", "ga"],
    ["ga", "gar"], // "gagarden": the first "ga" does not go on to "gar"
    ["ga", "garden"],
    ["garden", "garden s"],
    ["garden ", "garden s"],
    ["arde", "garden"], // typed in front of the last needle
    ["den", "garden s"],
    ["a", "gaga"],
    ["e", "record 3"],
    ["x", "xy"],
    ["a", "ab"],
  ])("%j then %j: only the last matches are tested, and exactly those holding it are found", (lastNeedle, needle) => {
    expect(checked(refined(lastNeedle, needle), needle)).toEqual(naive(needle));
    const odd = (record: number) => record % 2 === 1;
    expect(checked(refined(lastNeedle, needle, odd), needle)).toEqual(naive(needle).filter(odd));
  });

  it("no match spans two fields or two records", () => {
    expect(scan("garden.").records).toEqual([]); // "garde" + "n" of the next field is not a match
    expect(refined("garde", "garden.").records).toEqual([]);
    expect(scan("dsite").records).toEqual([]);
  });
});
