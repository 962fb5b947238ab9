import { createRoot } from "react-dom/client";
import { App } from "./App";
import { takeCloseRequests } from "./screens/frame/closeWindow";
import "./theme/theme.css";

takeCloseRequests();

createRoot(document.getElementById("root")!).render(<App />);
