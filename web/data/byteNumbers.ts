// A file's bytes as a plain list of numbers, the form the bridge's JSON
// carries them in. Array.from steps through a typed array one element at a
// time, growing its list as it goes; short lists made in one call each and
// joined once cost about half as much on a statement-sized file.

// Few enough to pass as one call's arguments in every engine, and each
// slice's list small enough to be made in the young generation.
const SLICE = 8192;
const listOf = Array.of<number>;

export function byteNumbers(bytes: Uint8Array): number[] {
  const slices: number[][] = [];
  for (let start = 0; start < bytes.length; start += SLICE) {
    // apply takes any list-like as the arguments, a typed array too.
    slices.push(listOf.apply(null, bytes.subarray(start, start + SLICE) as unknown as number[]));
  }
  return ([] as number[]).concat(...slices);
}
