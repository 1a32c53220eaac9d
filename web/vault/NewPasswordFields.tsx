import { Field, Input } from "../ui";
import type { PasswordFields } from "./passwordFields";

type NewPasswordFieldsProps = {
  fields: PasswordFields;
  label: string;
  repeatLabel: string;
  hint?: string;
  /** Shown under the repeat, where a mismatch is noticed. */
  error: string | null;
  autoFocus?: boolean;
};

/** A new password and its repeat, both left for the password manager to fill. */
export function NewPasswordFields({ fields, label, repeatLabel, hint, error, autoFocus }: NewPasswordFieldsProps) {
  return (
    <>
      <Field label={label} hint={hint}>
        <Input
          type="password"
          autoComplete="new-password"
          autoFocus={autoFocus}
          value={fields.password}
          onChange={(event) => fields.setPassword(event.target.value)}
        />
      </Field>
      <Field label={repeatLabel} error={error}>
        <Input type="password" autoComplete="new-password" value={fields.repeat} onChange={(event) => fields.setRepeat(event.target.value)} />
      </Field>
    </>
  );
}
