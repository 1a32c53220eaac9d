import { Fragment } from "react";
import { joinClasses } from "./joinClasses";

/**
 * A file path that wraps after its separators ("/home/asha/.local/" then
 * "share/…") rather than inside a folder's name; a single name longer than
 * the line still breaks where it must.
 */
export function PathText({ path, className }: { path: string; className?: string }) {
  const parts = path.split(/(?<=[/\\])/);
  return (
    <span className={joinClasses("break-words", className)}>
      {parts.map((part, index) => (
        <Fragment key={index}>
          {part}
          {index < parts.length - 1 && <wbr />}
        </Fragment>
      ))}
    </span>
  );
}
