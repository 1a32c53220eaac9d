import { LoaderCircle } from "lucide-react";
import { joinClasses } from "./joinClasses";

/** The one spinning loader icon of busy buttons and loading lines. */
export function Spinner({ size = 14, className }: { size?: number; className?: string }) {
  return <LoaderCircle aria-hidden="true" size={size} className={joinClasses("spin shrink-0", className)} />;
}
