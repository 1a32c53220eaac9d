import { BrandMark } from "../ui/BrandMark";

/** What the page shows when it is opened without the app's native bridge. */
export function OutsideShellNotice() {
  return (
    <main className="flex h-full flex-col items-center justify-center gap-4 p-8 text-center">
      <BrandMark height={30} />
      <p className="text-[22px] font-semibold">Corvane runs as a desktop app</p>
      <p className="text-sm text-neutral-500 dark:text-neutral-400">
        Start the desktop development build with <code className="font-mono">make run</code>.
      </p>
    </main>
  );
}
