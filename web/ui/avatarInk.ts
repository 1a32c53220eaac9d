// Members pick their colour from a palette that runs from the sidebar's own
// near-black green to mid-tone ochre, so no one ink reads on all of them.

export type AvatarInk = "text-white" | "text-black";

/**
 * White or black initials, whichever contrasts more with a stored `#rgb` or
 * `#rrggbb` colour; white on anything else (the brand colour by default).
 */
export function avatarInk(color: string | undefined): AvatarInk {
  const luminance = color == null ? null : relativeLuminance(color);
  if (luminance == null) return "text-white";
  // White contrasts 1.05 / (L + 0.05), black (L + 0.05) / 0.05: they are equal at L ≈ 0.179.
  return 1.05 / (luminance + 0.05) >= (luminance + 0.05) / 0.05 ? "text-white" : "text-black";
}

/** The relative luminance of a colour in hex, as contrast ratios use it; null when it is not one. */
export function relativeLuminance(color: string): number | null {
  const hex = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(color.trim())?.[1];
  if (!hex) return null;
  const full = hex.length === 3 ? Array.from(hex, (digit) => digit + digit).join("") : hex;
  const [r, g, b] = [0, 2, 4].map((at) => {
    const channel = parseInt(full.slice(at, at + 2), 16) / 255;
    return channel <= 0.04045 ? channel / 12.92 : ((channel + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
