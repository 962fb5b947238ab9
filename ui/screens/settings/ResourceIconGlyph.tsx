import { BookOpen, Download, FileText, Globe, Keyboard, Link, Monitor, ShieldCheck, type LucideIcon } from "lucide-react";
import type { ResourceIcon } from "./resourceLinks";

const glyphs: Record<ResourceIcon, LucideIcon> = {
  link: Link,
  book: BookOpen,
  globe: Globe,
  keyboard: Keyboard,
  download: Download,
  monitor: Monitor,
  shield: ShieldCheck,
  page: FileText,
};

export function ResourceIconGlyph({ icon, size = 18 }: { icon: ResourceIcon; size?: number }) {
  const Glyph = glyphs[icon];
  return <Glyph size={size} aria-hidden />;
}
