export const PAGE_SIZES = [5, 8, 10, 12, 15, 20, 25, 30, 50, 100] as const;
const AUTO_PAGE_SIZES = [5, 8, 10, 12, 15, 20, 25, 30, 50] as const;

export const INITIAL_PAGE_SIZE = 10;
const CHROME_HEIGHT = 266;
const SIDEBAR_WIDTH = 296;
const MAIN_PADDING = 120;
const CARD_WIDTH = 240;
const ROW_HEIGHT = { grid: 132, list: 72 } as const;

export function autoPageSize(innerWidth: number, innerHeight: number, viewMode: string): number {
  const grid = viewMode !== "list";
  const rows = Math.max(1, Math.floor((innerHeight - CHROME_HEIGHT) / (grid ? ROW_HEIGHT.grid : ROW_HEIGHT.list)));
  const columns = grid ? Math.max(1, Math.floor((innerWidth - SIDEBAR_WIDTH - MAIN_PADDING) / CARD_WIDTH)) : 1;
  const target = rows * columns;
  let best: number = AUTO_PAGE_SIZES[0];
  for (const size of AUTO_PAGE_SIZES) {
    // Strictly closer only: on a tie the smaller size (seen first) wins.
    if (Math.abs(size - target) < Math.abs(best - target)) best = size;
  }
  return best;
}

export interface PageWindow {
  page: number;
  pages: number;
  start: number; // index of the first link on the page
  end: number; // index after the last link on the page
  first: number; // 1-based number shown in the footer
  last: number;
}

export function pageWindow(total: number, pageSize: number, currentPage: number): PageWindow {
  const pages = Math.max(1, Math.ceil(total / pageSize));
  const page = Math.max(1, Math.min(currentPage, pages));
  const start = (page - 1) * pageSize;
  const end = Math.min(start + pageSize, total);
  return { page, pages, start, end, first: start + 1, last: Math.min(page * pageSize, total) };
}

export type PageItem = number | "gap";

// 1, the last page and the neighbours of the current page, with a gap marker wherever two
// shown numbers are more than one apart.
export function pageNumbers(page: number, pages: number): PageItem[] {
  const shown = [...new Set([1, page - 1, page, page + 1, pages])]
    .filter((n) => n >= 1 && n <= pages)
    .sort((a, b) => a - b);
  const items: PageItem[] = [];
  shown.forEach((n, i) => {
    if (i > 0 && n - shown[i - 1] > 1) items.push("gap");
    items.push(n);
  });
  return items;
}
