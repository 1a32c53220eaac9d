// The keyboard of a search box and its results (see resultKeys): the props
// for the box, the list and each result.
import { type KeyboardEvent, useId, useRef, useState } from "react";
import { resultKeyTarget } from "./resultKeys";

export function useResultListbox(count: number) {
  const listId = useId();
  const box = useRef<HTMLInputElement>(null);
  const list = useRef<HTMLUListElement>(null);
  const [active, setActive] = useState(-1);

  const move = (event: KeyboardEvent, at: number) => {
    const target = resultKeyTarget(at, count, event.key);
    if (target === null) return;
    event.preventDefault();
    // Escape here only leaves the list: the dialog around it stays open.
    event.stopPropagation();
    if (target === "box") box.current?.focus();
    else list.current?.querySelectorAll<HTMLElement>('[role="option"]')[target]?.focus();
  };

  return {
    /** After a pick that leaves the box in place, so that focus does not fall to the page. */
    focusBox: () => box.current?.focus(),
    boxProps: {
      ref: box,
      "aria-controls": count > 0 ? listId : undefined,
      onKeyDown: (event: KeyboardEvent) => move(event, -1),
    },
    listProps: { ref: list, id: listId, role: "listbox" },
    optionProps: (index: number) => ({
      role: "option",
      "aria-selected": index === active,
      tabIndex: -1,
      onFocus: () => setActive(index),
      onBlur: () => setActive(-1),
      onKeyDown: (event: KeyboardEvent) => move(event, index),
    }),
  };
}
