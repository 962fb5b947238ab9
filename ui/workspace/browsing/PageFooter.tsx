import { useEffect, useRef, useState } from "react";
import { Check, ChevronDown, ChevronLeft, ChevronRight, ChevronsLeft, ChevronsRight } from "lucide-react";
import { PAGE_SIZES, pageNumbers, type PageWindow } from "./paging";

interface PageFooterProps {
  window: PageWindow;
  total: number;
  pageSize: number;
  onPage: (page: number) => void;
  onPageSize: (size: number) => void;
}

export function PageFooter({ window: w, total, pageSize, onPage, onPageSize }: PageFooterProps) {
  const [menuOpen, setMenuOpen] = useState(false);
  const sizeRef = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!menuOpen) return;
    const onPress = (event: MouseEvent) => {
      if (!sizeRef.current?.contains(event.target as Node)) setMenuOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setMenuOpen(false);
    };
    document.addEventListener("mousedown", onPress);
    document.addEventListener("keydown", onKey);
    return () => {
      document.removeEventListener("mousedown", onPress);
      document.removeEventListener("keydown", onKey);
    };
  }, [menuOpen]);

  const onFirst = w.page <= 1;
  const onLast = w.page >= w.pages;
  return (
    <footer className="page-footer glass-panel-soft">
      <div className="page-footer-left">
        <span className="page-range">
          {w.first}–{w.last} of {total}
        </span>
        <span className="page-show">Show</span>
        <div className="page-size" ref={sizeRef}>
          <button type="button" className="page-size-button" aria-haspopup="menu" aria-expanded={menuOpen} onClick={() => setMenuOpen((o) => !o)}>
            {pageSize} <ChevronDown size={14} />
          </button>
          {menuOpen ? (
            <div className="page-size-menu glass-menu animate-slide-up" role="menu">
              {PAGE_SIZES.map((size) => (
                <button
                  key={size}
                  type="button"
                  role="menuitemradio"
                  aria-checked={size === pageSize}
                  className={`page-size-item ${size === pageSize ? "is-selected" : ""}`}
                  onClick={() => {
                    setMenuOpen(false);
                    onPageSize(size);
                  }}
                >
                  <span>{size}</span>
                  {size === pageSize ? <Check size={14} /> : null}
                </button>
              ))}
            </div>
          ) : null}
        </div>
      </div>
      <nav className="page-nav" aria-label="Pages">
        <button type="button" className="page-button" aria-label="First page" disabled={onFirst} onClick={() => onPage(1)}>
          <ChevronsLeft size={15} />
        </button>
        <button type="button" className="page-button" aria-label="Previous page" disabled={onFirst} onClick={() => onPage(w.page - 1)}>
          <ChevronLeft size={15} />
        </button>
        {pageNumbers(w.page, w.pages).map((item, index) =>
          item === "gap" ? (
            <span key={`gap-${index}`} className="page-gap">
              …
            </span>
          ) : (
            <button
              key={item}
              type="button"
              className={`page-button ${item === w.page ? "is-current" : ""}`}
              aria-current={item === w.page ? "page" : undefined}
              onClick={() => onPage(item)}
            >
              {item}
            </button>
          ),
        )}
        <button type="button" className="page-button" aria-label="Next page" disabled={onLast} onClick={() => onPage(w.page + 1)}>
          <ChevronRight size={15} />
        </button>
        <button type="button" className="page-button" aria-label="Last page" disabled={onLast} onClick={() => onPage(w.pages)}>
          <ChevronsRight size={15} />
        </button>
      </nav>
    </footer>
  );
}
