// How long until a date, as the tables and badges say it.

/** 0 or less "matured"; under 60 days in days; then months, and years with months from a year. */
export function formatTimeLeft(days: number): string {
  if (days <= 0) return "matured";
  if (days < 60) return `${days} ${days === 1 ? "day" : "days"}`;
  const months = Math.round(days / 30.44);
  if (months < 12) return `${months} mo`;
  return `${Math.floor(months / 12)} yr ${months % 12} mo`;
}

/** Whole months between two dates, counted as days ÷ 30.44. */
export function monthsBetween(days: number): number {
  return Math.round(days / 30.44);
}
