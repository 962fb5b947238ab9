import type { Link } from "../../store/types";

export type LinkAction = "view-detail" | "open" | "copy-url" | "edit" | "move" | "pin" | "unpin" | "delete";

export type OnLinkAction = (action: LinkAction, link: Link) => void;
