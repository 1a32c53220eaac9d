import "./gallery.css";
import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { ToastProvider } from "../../web/ui";
import { ChartsGallery } from "./ChartsGallery";
import { UiGallery } from "./UiGallery";

// ?dark shows the dark set; ?charts the charts and page blocks instead of the kit.
const params = new URLSearchParams(location.search);
document.documentElement.classList.toggle("dark", params.has("dark"));

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <ToastProvider>{params.has("charts") ? <ChartsGallery /> : <UiGallery />}</ToastProvider>
  </StrictMode>,
);
