// Build settings of the page. The defaults match the host's; a build may override them
// through Vite environment variables of the same meaning.
const env = (import.meta as unknown as { env?: Record<string, string | undefined> }).env ?? {};

const trimSlash = (text: string) => text.replace(/\/+$/, "");

export const faviconServiceBase = trimSlash(env.VITE_TESSERA_FAVICON_SERVICE || "https://www.google.com");
export const websiteBase = trimSlash(env.VITE_TESSERA_WEBSITE_BASE || "https://ombrel.app");
