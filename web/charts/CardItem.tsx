import type { ReactNode } from "react";

export function CardItem({ children }: { children?: ReactNode }) {
  return <div className="min-w-0 p-4 shadow-[1px_0_0_var(--line),0_1px_0_var(--line)]">{children}</div>;
}
