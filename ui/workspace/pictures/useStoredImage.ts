import { useEffect, useState } from "react";
import { loadStoredImage } from "./imageStore";

// Nothing until the stored picture has loaded; an answer for an earlier path is dropped.
export function useStoredImage(path: string | null | undefined): string | null {
  const [loaded, setLoaded] = useState<{ path: string; url: string | null } | null>(null);
  useEffect(() => {
    if (!path) return;
    let current = true;
    void loadStoredImage(path).then((url) => {
      if (current) setLoaded({ path, url });
    });
    return () => {
      current = false;
    };
  }, [path]);
  return path && loaded?.path === path ? loaded.url : null;
}
