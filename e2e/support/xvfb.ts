// A private X display for the real window: Xvfb picks a free display number
// and writes it to the descriptor named by -displayfd.
import { execFile, spawn, type ChildProcess } from "node:child_process";
import { promisify } from "node:util";

export type Display = { name: string; child: ChildProcess };

export function startXvfb(): Promise<Display> {
  const child = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "pipe", "pipe"],
    detached: true,
  });
  return new Promise((resolve, reject) => {
    let written = "";
    let errors = "";
    child.stderr?.setEncoding("utf8").on("data", (text: string) => (errors += text));
    child.stdio[3]?.on("data", (chunk: Buffer) => {
      written += chunk.toString();
      if (written.includes("\n")) resolve({ name: `:${written.trim()}`, child });
    });
    child.once("error", (error) => reject(new Error(`Xvfb could not start: ${error.message}`)));
    child.once("exit", (code) => reject(new Error(`Xvfb exited with ${code}: ${errors.trim()}`)));
  });
}

/** Saves the part of the display under `area` as a PNG file (ImageMagick's import). */
export async function captureDisplay(
  display: Display,
  area: { x: number; y: number; width: number; height: number },
  path: string,
): Promise<void> {
  const crop = `${area.width}x${area.height}+${Math.max(0, area.x)}+${Math.max(0, area.y)}`;
  await promisify(execFile)("import", ["-display", display.name, "-window", "root", "-crop", crop, "+repage", `png:${path}`]);
}

/** The red, green and blue (0-255) of one pixel of the display, read from ImageMagick's "#RRGGBB". */
export async function pixelColour(display: Display, point: { x: number; y: number }): Promise<[number, number, number]> {
  const { stdout } = await promisify(execFile)("import", ["-display", display.name, "-window", "root", "-crop", `1x1+${point.x}+${point.y}`, "txt:-"]);
  const hex = /#([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})/i.exec(stdout);
  if (!hex) throw new Error(`no colour in ${stdout}`);
  return [parseInt(hex[1], 16), parseInt(hex[2], 16), parseInt(hex[3], 16)];
}
