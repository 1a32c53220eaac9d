/** What a chart shows in its place while there is too little to draw. */
export function ChartEmpty({ text, height }: { text: string; height: number }) {
  return (
    <div
      className="flex items-center justify-center rounded-lg border border-dashed border-border px-4 text-center text-[13px] text-muted"
      style={{ height }}
    >
      {text}
    </div>
  );
}
