// The bounds of a financial year, named by the year it starts in.
export function fyStartDate(fy: number): string {
  return `${fy}-04-01`;
}

export function fyEndDate(fy: number): string {
  return `${fy + 1}-03-31`;
}
