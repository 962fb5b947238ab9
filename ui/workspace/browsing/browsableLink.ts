// The link fields browsing looks at; the stored record has more.
export interface BrowsableField {
  label: string;
  value: string;
  isSensitive: boolean;
}

export interface BrowsableLink {
  categoryId: string;
  name: string;
  url: string;
  description: string;
  extraFields: BrowsableField[];
  pinned: boolean;
  position: number;
  createdAt: string;
  lastOpenedAt: string;
  visitCount?: number;
}

export interface LockableCategory {
  id: string;
  isLocked: boolean;
}
