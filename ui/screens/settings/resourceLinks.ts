// The maker's official pages: the unlock screen's chips and the Resources section's groups.
import { websiteBase } from "../../store/buildSettings";

export type ResourceIcon = "link" | "book" | "globe" | "keyboard" | "download" | "monitor" | "shield" | "page";

export interface ResourceLink {
  title: string;
  path: string;
  description: string;
  icon: ResourceIcon;
}

export interface ResourceGroup {
  title: string;
  description: string;
  links: ResourceLink[];
}

export interface ResourceChip {
  label: string;
  path: string;
  icon: ResourceIcon;
}

export const resourceChips: ResourceChip[] = [
  { label: "Privacy", path: "/products/tessera/privacy", icon: "page" },
  { label: "Security", path: "/products/tessera/security", icon: "shield" },
];

export const resourceGroups: ResourceGroup[] = [
  {
    title: "Explore Tessera",
    description: "Product overview, features, and common workflows.",
    links: [
      { title: "Overview", path: "/products/tessera", description: "The main Tessera product page and feature summary.", icon: "link" },
      { title: "Features", path: "/products/tessera/features", description: "A closer look at organization, protection, and workflow tools.", icon: "book" },
      { title: "Use Cases", path: "/products/tessera/use-cases", description: "Practical ways teams and individuals use Tessera day to day.", icon: "globe" },
      { title: "Shortcuts", path: "/products/tessera/shortcuts", description: "Keyboard-driven workflows and quick actions.", icon: "keyboard" },
    ],
  },
  {
    title: "Download & Install",
    description: "Get the app and platform-specific setup steps.",
    links: [
      { title: "Download", path: "/products/tessera/download", description: "The latest official Tessera download options.", icon: "download" },
      { title: "Install on Windows", path: "/products/tessera/install/windows", description: "Windows installation instructions and release guidance.", icon: "monitor" },
      { title: "Install on macOS", path: "/products/tessera/install/macos", description: "macOS install steps and expected system prompts.", icon: "monitor" },
      { title: "Install on Linux", path: "/products/tessera/install/linux", description: "Linux installation guidance and supported packages.", icon: "monitor" },
    ],
  },
  {
    title: "Trust & Privacy",
    description: "Security model, privacy details, and data handling.",
    links: [
      { title: "Security", path: "/products/tessera/security", description: "How Tessera protects passwords, categories, and local data.", icon: "shield" },
      { title: "Privacy", path: "/products/tessera/privacy", description: "What Tessera stores locally and how exported data behaves.", icon: "page" },
    ],
  },
];

export function officialPageUrl(path: string, base: string = websiteBase): string {
  return `${base}${path}`;
}

export function websiteHost(base: string = websiteBase): string {
  try {
    return new URL(base).host;
  } catch {
    return base;
  }
}
