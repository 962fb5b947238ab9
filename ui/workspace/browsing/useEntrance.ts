import { useEffect, useState } from "react";

// Longest entrance of a list: the last child starts at 240 ms and slides for 250 ms.
export const ENTRANCE_MS = 600;

// True from the moment `scene` changes until its entrance has played. Children added later
// (a search narrowing the list, a pinned link moving up) appear without replaying it, which
// would redraw every card for half a second per keystroke.
export function useEntrance(scene: string): boolean {
  const [entered, setEntered] = useState<string | null>(null);
  useEffect(() => {
    const timer = setTimeout(() => setEntered(scene), ENTRANCE_MS);
    return () => clearTimeout(timer);
  }, [scene]);
  return entered !== scene;
}
