// Seeded workspaces of realistic links: about twenty categories, names and addresses of
// varied length, descriptions, extra fields (some sensitive, stored empty as the page stores
// them), pins, visits and dates. The same count and seed always give the same document.

// Mulberry32: small, fast and good enough to vary test data.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const CATEGORIES = [
  "General", "Work", "Docs", "Recipes", "Travel", "Finance", "Music", "Reading", "News", "Shopping",
  "Health", "Photography", "Gardening", "Cloud", "Development", "Design", "Learning", "Home", "Sports", "Archive",
];
const WORDS = [
  "atlas", "river", "studio", "notes", "ledger", "kitchen", "harbor", "pixel", "garden", "summit", "orbit",
  "canvas", "journal", "market", "signal", "compass", "library", "forest", "engine", "bridge", "meadow",
  "vector", "lantern", "quartz", "tundra", "beacon", "cipher", "delta", "ember", "fjord", "glacier",
];
const TLDS = ["com", "org", "net", "io", "dev", "co.uk", "de", "fr"];
const FIELD_LABELS = ["Username", "Account", "Customer number", "Notes", "Email", "Plan"];

const pick = (rand, list) => list[Math.floor(rand() * list.length)];
const uuid = (rand) =>
  "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".replace(/[xy]/g, (c) => {
    const r = Math.floor(rand() * 16);
    return (c === "x" ? r : (r & 3) | 8).toString(16);
  });

export function seededWorkspace(count, seed = 12) {
  const rand = random(seed);
  const base = Date.UTC(2023, 0, 1);
  const stamp = (offsetMs) => new Date(base + offsetMs).toISOString();
  const categories = CATEGORIES.map((name, position) => ({
    id: uuid(rand),
    name,
    icon: "folder",
    position,
    isLocked: false,
    createdAt: stamp(position * 1000),
    updatedAt: stamp(position * 1000),
  }));
  const links = [];
  for (let i = 0; i < count; i++) {
    const id = uuid(rand);
    const words = [pick(rand, WORDS), pick(rand, WORDS), pick(rand, WORDS)];
    const created = Math.floor(rand() * 3 * 365 * 86400000);
    const opened = rand() < 0.6;
    const fields = [];
    const fieldCount = rand() < 0.35 ? 1 + Math.floor(rand() * 3) : 0;
    for (let f = 0; f < fieldCount; f++) {
      const sensitive = rand() < 0.3;
      fields.push({
        id: uuid(rand),
        linkId: id,
        label: sensitive ? "Password" : pick(rand, FIELD_LABELS),
        isSensitive: sensitive,
        value: sensitive ? "" : `${words[0]}.${words[1]}${Math.floor(rand() * 1000)}`,
        createdAt: stamp(created),
        updatedAt: stamp(created),
      });
    }
    const host = `${words[0]}${words[1]}.${pick(rand, TLDS)}`;
    links.push({
      id,
      categoryId: categories[Math.floor(rand() * categories.length)].id,
      name: `${words[0][0].toUpperCase()}${words[0].slice(1)} ${words[1]} ${words[2]} ${i}`,
      url: `https://www.${host}/${words[2]}/${Math.floor(rand() * 1e6)}?ref=${words[1]}`,
      description:
        rand() < 0.7 ? `A ${words[1]} page about ${words[2]} and ${pick(rand, WORDS)}, saved for the ${pick(rand, WORDS)} project.` : "",
      faviconLocalPath: "",
      faviconRemoteUrl: "",
      customImageLocalPath: "",
      position: i,
      pinned: rand() < 0.01,
      visitCount: opened ? Math.floor(rand() * 60) : 0,
      lastOpenedAt: opened ? stamp(created + Math.floor(rand() * 86400000 * 30)) : "",
      createdAt: stamp(created),
      updatedAt: stamp(created),
      extraFields: fields,
    });
  }
  return {
    profile: { displayName: "Ada", avatarLocalPath: "", onboardingCompleted: true },
    settings: { theme: "dark", defaultView: "grid", cardSize: "md", searchSensitiveEnabled: false },
    categories,
    links,
  };
}
