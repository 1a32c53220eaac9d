// A holding's address: "/investments/<instrument id>-<member id>".

export type HoldingKey = { instrumentId: number; memberId: number };

/** Null for anything but two whole numbers joined by a dash. */
export function parseHoldingKey(key: string): HoldingKey | null {
  const match = /^(\d+)-(\d+)$/.exec(key);
  return match ? { instrumentId: Number(match[1]), memberId: Number(match[2]) } : null;
}
