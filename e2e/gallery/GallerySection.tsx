import type { ReactNode } from "react";

export function GallerySection({ title, children }: { title: string; children?: ReactNode }) {
  return (
    <section className="mb-6">
      <div className="label-caps mb-2">{title}</div>
      {children}
    </section>
  );
}

export function Row({ children }: { children?: ReactNode }) {
  return <div className="flex flex-wrap items-center gap-3">{children}</div>;
}
