import { useState } from "react";
import type { Link } from "../../store/types";
import { faviconDisplayUrl, useStoredImage } from "../pictures";

// The first available of: the custom image once loaded, the cached favicon, the remote
// favicon; the initial when none is available or the one shown fails.
export function LinkImage({ link, size, fallbackLetter = "?" }: { link: Link; size: number; fallbackLetter?: string }) {
  const custom = useStoredImage(link.customImageLocalPath);
  // A failure holds for the record's pictures as they were; a new picture gets its own try.
  const pictures = [link.id, link.customImageLocalPath, link.faviconLocalPath, link.faviconRemoteUrl].join("\n");
  const [failedFor, setFailedFor] = useState<string | null>(null);
  const failed = failedFor === pictures;
  const source = custom || faviconDisplayUrl(link.faviconLocalPath) || link.faviconRemoteUrl || "";
  const letter = link.name ? link.name.charAt(0).toUpperCase() : fallbackLetter;
  return (
    <span className="link-image" style={{ width: size, height: size }}>
      {source && !failed ? (
        <img src={source} alt="" draggable={false} onError={() => setFailedFor(pictures)} />
      ) : (
        <span className="link-image-letter" style={{ fontSize: size * 0.42 }}>
          {letter}
        </span>
      )}
    </span>
  );
}
