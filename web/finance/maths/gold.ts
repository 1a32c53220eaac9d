/** Gold of a purity in karats, valued at the price of a gram of 24-karat gold. */
export function goldValue(grams: number, karat: number, pricePerGram24k: number): number {
  return (karat / 24) * grams * pricePerGram24k;
}
