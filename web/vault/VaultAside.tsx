import { Check, FileLock2, Lock, Users } from "lucide-react";
import { BrandMark } from "../ui/BrandMark";
import { joinClasses } from "../ui";
import { SETUP_STEPS, type VaultStep, setupNumber } from "./setupSteps";

export function EncryptionNote({ className }: { className?: string }) {
  return (
    <p className={joinClasses("flex items-center gap-1.5 text-[12px]", className)}>
      <Lock size={13} aria-hidden="true" /> AES-256 encrypted · nothing leaves this device unencrypted
    </p>
  );
}

function SetupProgress({ step }: { step: VaultStep }) {
  const current = setupNumber(step) ?? 0;
  return (
    <ol aria-label="Setting up" className="flex flex-col gap-1">
      {SETUP_STEPS.map((each, index) => {
        const number = index + 1;
        const done = number < current;
        const here = number === current;
        return (
          <li
            key={each.step}
            aria-current={here ? "step" : undefined}
            className={joinClasses("flex items-start gap-3 rounded-lg px-3 py-2.5", here && "bg-side-2")}
          >
            <span
              className={joinClasses(
                "num flex size-6 shrink-0 items-center justify-center rounded-full text-[12px] font-semibold",
                done || here ? "bg-side-active text-side-ink" : "border border-side-muted/50 text-side-muted",
              )}
            >
              {done ? <Check size={13} aria-label="Done" /> : number}
            </span>
            <span>
              <span className={joinClasses("block text-[14px] font-medium", here ? "text-side-ink" : "text-side-muted")}>
                {each.label}
              </span>
              <span className="block text-[12px] text-side-muted">{each.subtitle}</span>
            </span>
          </li>
        );
      })}
    </ol>
  );
}

const REASSURANCES = [
  { icon: Lock, text: "Encrypted on this computer with your master password" },
  { icon: FileLock2, text: "Documents kept in an encrypted vault, not in a folder" },
  { icon: Users, text: "One ledger for the whole family, a view for each person" },
];

/** The left panel of the vault screens, hidden on narrow windows. */
export function VaultAside({ step }: { step: VaultStep }) {
  return (
    <aside className="hidden w-[38%] min-w-[320px] shrink-0 flex-col bg-side px-10 py-10 text-side-ink md:flex">
      <BrandMark tone="reverse" height={26} />
      <div className="mt-auto mb-auto flex flex-col gap-8 py-10">
        <div>
          <h1 className="text-[30px] leading-tight font-semibold tracking-tight">
            A clearer view of your family's money.
          </h1>
          <p className="mt-3 max-w-[380px] text-[14px] text-side-muted">
            Investments, deposits, property, loans and the papers that go with them, in one private ledger.
          </p>
        </div>
        {setupNumber(step) !== null ? (
          <SetupProgress step={step} />
        ) : (
          <ul className="flex flex-col gap-3 text-[13.5px]">
            {REASSURANCES.map(({ icon: Icon, text }) => (
              <li key={text} className="flex items-center gap-3">
                <span className="flex size-8 shrink-0 items-center justify-center rounded-lg bg-side-2">
                  <Icon size={15} aria-hidden="true" />
                </span>
                {text}
              </li>
            ))}
          </ul>
        )}
      </div>
      <EncryptionNote className="text-side-muted" />
    </aside>
  );
}
