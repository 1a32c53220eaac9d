import { Check, ChevronDown } from "lucide-react";
import { type KeyboardEvent, useEffect, useId, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { Avatar, joinClasses } from "../../ui";
import { useAppContext, useMembers } from "../../app";
import type { Member } from "../../data";
import { memberCountText } from "./memberSummary";
import { movedItem } from "./menuKeys";

function CurrentChoice({ member, members }: { member: Member | undefined; members: Member[] | undefined }) {
  if (member) {
    return (
      <>
        <Avatar name={member.name} color={member.color ?? undefined} size={24} />
        <span className="min-w-0 flex-1">
          <span className="block truncate text-[13px] font-medium">{member.name}</span>
          <span className="block truncate text-[11.5px] text-side-muted">{member.relation || "Member"}</span>
        </span>
      </>
    );
  }
  return (
    <>
      {/* Side by side: overlapping avatars hide the second letter of each name's initials. */}
      <span className="flex shrink-0 gap-0.5">
        {(members ?? []).slice(0, 3).map((each) => (
          <Avatar key={each.id} name={each.name} color={each.color ?? undefined} size={20} />
        ))}
      </span>
      <span className="min-w-0 flex-1">
        <span className="block truncate text-[13px] font-medium">Whole family</span>
        <span className="block truncate text-[11.5px] text-side-muted">
          {members ? memberCountText(members.length) : "\u00a0"}
        </span>
      </span>
    </>
  );
}

const menuItemClasses = "flex w-full items-center gap-2 px-3 py-1.5 text-left text-[13px] outline-none hover:bg-soft focus:bg-soft";

function MenuChoice({ label, current, onPick, avatar }: { label: string; current: boolean; onPick: () => void; avatar?: Member }) {
  return (
    <button type="button" role="menuitemradio" aria-checked={current} tabIndex={-1} onClick={onPick} className={joinClasses(menuItemClasses, "text-ink")}>
      {avatar && <Avatar name={avatar.name} color={avatar.color ?? undefined} size={20} />}
      <span className="min-w-0 flex-1 truncate">{label}</span>
      {current && <Check size={14} aria-hidden="true" className="text-primary" />}
    </button>
  );
}

/**
 * Picks whose money the pages show: the whole family or one member. A menu
 * button: Enter, Space or Down opens the menu on its first item, Up on its
 * last; Up, Down, Home and End move among the items; Escape closes it and
 * gives focus back to the button, as a pick does; Tab or a press outside
 * closes it.
 */
export function MemberSwitcher() {
  const { memberId, setMemberId } = useAppContext();
  const loaded = useMembers().data;
  const members = loaded ?? [];
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  // Which item takes focus as the menu opens.
  const startAt = useRef<"first" | "last">("first");
  const menuId = useId();
  const navigate = useNavigate();

  useEffect(() => {
    if (!open) return;
    const closeOutside = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", closeOutside);
    const items = menuItems(menu.current);
    items[startAt.current === "first" ? 0 : items.length - 1]?.focus();
    return () => document.removeEventListener("mousedown", closeOutside);
  }, [open]);

  const openAt = (where: "first" | "last") => {
    startAt.current = where;
    setOpen(true);
  };
  const close = () => {
    setOpen(false);
    button.current?.focus();
  };
  const pick = (id: number | null) => {
    setMemberId(id);
    close();
  };

  const onButtonKey = (event: KeyboardEvent) => {
    if (event.key !== "ArrowDown" && event.key !== "ArrowUp") return;
    event.preventDefault();
    openAt(event.key === "ArrowDown" ? "first" : "last");
  };

  const onMenuKey = (event: KeyboardEvent) => {
    if (event.key === "Escape") {
      event.preventDefault();
      close();
      return;
    }
    const items = menuItems(menu.current);
    const next = movedItem(items, document.activeElement, event.key);
    if (!next) return;
    event.preventDefault();
    next.focus();
  };

  const selected = members.find((member) => member.id === memberId);

  return (
    <div
      ref={box}
      className="relative"
      onBlur={(event) => {
        // Tab out of the menu, or a click elsewhere: it must not stay open over the sidebar.
        if (open && event.relatedTarget && !box.current?.contains(event.relatedTarget as Node)) setOpen(false);
      }}
    >
      <button
        ref={button}
        type="button"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? menuId : undefined}
        onClick={() => (open ? setOpen(false) : openAt("first"))}
        onKeyDown={onButtonKey}
        className="flex w-full items-center gap-2 rounded-lg bg-side-2 px-2.5 py-2 text-left text-side-ink"
      >
        <CurrentChoice member={selected} members={loaded} />
        <ChevronDown size={15} aria-hidden="true" className="shrink-0 text-side-muted" />
      </button>
      {open && (
        <div
          ref={menu}
          id={menuId}
          role="menu"
          aria-label="Whose money to show"
          onKeyDown={onMenuKey}
          className="absolute top-full right-0 left-0 z-20 mt-1 rounded-lg border border-border bg-elevated py-1 shadow-lg"
        >
          <MenuChoice label="Whole family" current={memberId === null} onPick={() => pick(null)} />
          {members.map((member) => (
            <MenuChoice
              key={member.id}
              label={member.name}
              avatar={member}
              current={member.id === memberId}
              onPick={() => pick(member.id)}
            />
          ))}
          <div role="separator" className="my-1 border-t border-line" />
          <button
            type="button"
            role="menuitem"
            tabIndex={-1}
            onClick={() => {
              setOpen(false);
              navigate("/members");
            }}
            className={joinClasses(menuItemClasses, "text-ink-2")}
          >
            Manage members…
          </button>
        </div>
      )}
    </div>
  );
}

function menuItems(menu: HTMLElement | null): HTMLElement[] {
  return menu ? Array.from(menu.querySelectorAll<HTMLElement>('[role^="menuitem"]')) : [];
}
