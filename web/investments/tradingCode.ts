// A trading code as the user types it, made into the quote service's code.

/** Trimmed and in capitals; a bare NSE code gets ".NS", a code with ".", "=" or "^" is already the service's. */
export function tradingCode(typed: string): string {
  const code = typed.trim().toUpperCase();
  if (code === "" || /[.=^]/.test(code)) return code;
  return `${code}.NS`;
}
