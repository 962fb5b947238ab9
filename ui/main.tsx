import { createRoot } from "react-dom/client";
import { App } from "./App";
import "./theme/theme.css";

createRoot(document.getElementById("root")!).render(<App />);
