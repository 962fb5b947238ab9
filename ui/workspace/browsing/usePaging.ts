import { useEffect, useState } from "react";
import { INITIAL_PAGE_SIZE, autoPageSize } from "./paging";

const sameKeys = (a: readonly unknown[], b: readonly unknown[]) => a.length === b.length && a.every((key, i) => Object.is(key, b[i]));

// Paging state lives as long as the workspace screen: page 1, size 10, automatic sizing on.
export function usePaging(viewMode: string, resetKeys: unknown[]) {
  const [page, setPage] = useState(1);
  const [pageSize, setPageSize] = useState(INITIAL_PAGE_SIZE);
  const [auto, setAuto] = useState(true);
  const [pagedFor, setPagedFor] = useState(resetKeys);

  useEffect(() => {
    if (!auto) return;
    const measure = () => setPageSize(autoPageSize(window.innerWidth, window.innerHeight, viewMode));
    measure();
    window.addEventListener("resize", measure);
    return () => window.removeEventListener("resize", measure);
  }, [auto, viewMode]);

  // Back to page 1 in the same drawing that shows the new list: an effect would commit the old
  // page of it first and draw everything a second time, on every search keystroke.
  if (!sameKeys(pagedFor, resetKeys)) {
    setPagedFor(resetKeys);
    if (page !== 1) setPage(1);
  }

  const choosePageSize = (size: number) => {
    setAuto(false);
    setPageSize(size);
    setPage(1);
  };

  return { page: sameKeys(pagedFor, resetKeys) ? page : 1, setPage, pageSize, choosePageSize };
}
