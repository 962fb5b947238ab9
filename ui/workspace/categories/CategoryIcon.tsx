import {
  Award, BookOpen, Bookmark, Briefcase, Calendar, Camera, Cloud, Code2, Coffee, CreditCard, Database, FileText, Film,
  Folder, Gamepad2, Globe, Headphones, Heart, Home, Key, Link2, Mail, Map, MessageSquare, Monitor, Music, Package,
  Phone, Rocket, Search, Server, Settings, Shield, ShoppingCart, Star, Tag, Target, Terminal, Users, Wifi, Wrench, Zap,
  type LucideIcon,
} from "lucide-react";

const GLYPHS: Record<string, LucideIcon> = {
  Folder, Globe, Star, Heart, Briefcase, Code2, BookOpen, Music, Camera, Film, ShoppingCart, Coffee, Home, Zap,
  Database, MessageSquare, Mail, Phone, Calendar, Gamepad2, Rocket, Search, Settings, Shield, Target, Users, Wrench,
  Key, Cloud, CreditCard, FileText, Headphones, Map, Package, Server, Tag, Terminal, Wifi, Link2, Bookmark, Award,
  Monitor,
};

// Unknown or missing names draw the folder.
export function CategoryIcon({ name, size = 18 }: { name?: string; size?: number }) {
  // Own keys only: a stored name such as "constructor" must not reach Object's members.
  const Glyph = name && Object.hasOwn(GLYPHS, name) ? GLYPHS[name] : Folder;
  return <Glyph size={size} aria-hidden />;
}
