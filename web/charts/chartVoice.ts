import { createContext } from "react";

// How a chart's tooltip hands its figures to the chart's live region (ChartFrame).
export const ChartVoiceContext = createContext<(text: string) => void>(() => {});
