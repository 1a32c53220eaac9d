// PDFs of plain text placed at given points, small enough to build by hand:
// the demo family's "scanned" papers and the statements the benchmarks read.
// Viewers, pdftotext and PDF.js read them. Text is ASCII in Helvetica:
// anything else is replaced by "?".

/** A text item: its left edge and baseline in points from the page's bottom left. */
export type PlacedText = { x: number; y: number; text: string; size?: number };

const escape = (text: string) => text.replace(/[^\x20-\x7e]/g, "?").replace(/[\\()]/g, (char) => `\\${char}`);

const contents = (items: readonly PlacedText[]) =>
  items.map(({ x, y, text, size = 10 }) => `BT /F1 ${size} Tf ${x} ${y} Td (${escape(text)}) Tj ET`).join("\n");

/** The bytes of an A4 PDF with one page for each list of items. */
export function textPdf(pages: readonly (readonly PlacedText[])[]): Buffer {
  const pageIds = pages.map((_, i) => 4 + i * 2);
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    `<< /Type /Pages /Kids [${pageIds.map((id) => `${id} 0 R`).join(" ")}] /Count ${pages.length} >>`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    ...pages.flatMap((items, i) => {
      const text = contents(items);
      return [
        `<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> /Contents ${pageIds[i] + 1} 0 R >>`,
        `<< /Length ${Buffer.byteLength(text)} >>\nstream\n${text}\nendstream`,
      ];
    }),
  ];
  const chunks = ["%PDF-1.4\n"];
  let length = chunks[0].length;
  const offsets: number[] = [];
  objects.forEach((object, i) => {
    offsets.push(length);
    const chunk = `${i + 1} 0 obj\n${object}\nendobj\n`;
    chunks.push(chunk);
    length += Buffer.byteLength(chunk);
  });
  chunks.push(
    `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`,
    ...offsets.map((offset) => `${String(offset).padStart(10, "0")} 00000 n \n`),
    `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${length}\n%%EOF\n`,
  );
  return Buffer.from(chunks.join(""), "latin1");
}

/** One page of a few lines, the first as a title. */
export function tinyPdf(lines: readonly string[]): Buffer {
  return textPdf([lines.map((text, i) => ({ x: 72, y: 760 - i * 24, text, size: i === 0 ? 18 : 12 }))]);
}
