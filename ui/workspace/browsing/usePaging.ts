import { useEffect, useState } from "react";
import { INITIAL_PAGE_SIZE, autoPageSize } from "./paging";

// Paging state lives as long as the workspace screen: page 1, size 10, automatic sizing on.
export function usePaging(viewMode: string, resetKeys: unknown[]) {
  const [page, setPage] = useState(1);
  const [pageSize, setPageSize] = useState(INITIAL_PAGE_SIZE);
  const [auto, setAuto] = useState(true);

  useEffect(() => {
    if (!auto) return;
    const measure = () => setPageSize(autoPageSize(window.innerWidth, window.innerHeight, viewMode));
    measure();
    window.addEventListener("resize", measure);
    return () => window.removeEventListener("resize", measure);
  }, [auto, viewMode]);

  // eslint-disable-next-line react-hooks/exhaustive-deps
  useEffect(() => setPage(1), resetKeys);

  const choosePageSize = (size: number) => {
    setAuto(false);
    setPageSize(size);
    setPage(1);
  };

  return { page, setPage, pageSize, choosePageSize };
}
