import { Check, ChevronDown } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { Avatar } from "../../ui";
import { useAppContext, useMembers } from "../../app";
import type { Member } from "../../data";
import { memberCountText } from "./memberSummary";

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

function MenuChoice({ label, current, onPick, avatar }: { label: string; current: boolean; onPick: () => void; avatar?: Member }) {
  return (
    <button
      type="button"
      role="menuitemradio"
      aria-checked={current}
      onClick={onPick}
      className="flex w-full items-center gap-2 px-3 py-1.5 text-left text-[13px] text-ink hover:bg-soft"
    >
      {avatar && <Avatar name={avatar.name} color={avatar.color ?? undefined} size={20} />}
      <span className="min-w-0 flex-1 truncate">{label}</span>
      {current && <Check size={14} aria-hidden="true" className="text-primary" />}
    </button>
  );
}

/** Picks whose money the pages show: the whole family or one member. */
export function MemberSwitcher() {
  const { memberId, setMemberId } = useAppContext();
  const loaded = useMembers().data;
  const members = loaded ?? [];
  const [open, setOpen] = useState(false);
  const box = useRef<HTMLDivElement>(null);
  const navigate = useNavigate();

  useEffect(() => {
    if (!open) return;
    const closeOutside = (event: MouseEvent) => {
      if (!box.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener("mousedown", closeOutside);
    return () => document.removeEventListener("mousedown", closeOutside);
  }, [open]);

  const pick = (id: number | null) => {
    setMemberId(id);
    setOpen(false);
  };
  const selected = members.find((member) => member.id === memberId);

  return (
    <div ref={box} className="relative">
      <button
        type="button"
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
        className="flex w-full items-center gap-2 rounded-lg bg-side-2 px-2.5 py-2 text-left text-side-ink"
      >
        <CurrentChoice member={selected} members={loaded} />
        <ChevronDown size={15} aria-hidden="true" className="shrink-0 text-side-muted" />
      </button>
      {open && (
        <div role="menu" className="absolute top-full right-0 left-0 z-20 mt-1 rounded-lg border border-border bg-elevated py-1 shadow-lg">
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
          <div className="my-1 border-t border-line" />
          <button
            type="button"
            role="menuitem"
            onClick={() => {
              setOpen(false);
              navigate("/members");
            }}
            className="w-full px-3 py-1.5 text-left text-[13px] text-ink-2 hover:bg-soft"
          >
            Manage members…
          </button>
        </div>
      )}
    </div>
  );
}
