import logoUrl from "../../theme/logo.png";

export const LOGO_URL = logoUrl;

export function Logo({ size = 34, className }: { size?: number; className?: string }) {
  return <img src={LOGO_URL} alt="Tessera" width={size} height={size} className={`logo ${className ?? ""}`} draggable={false} />;
}
