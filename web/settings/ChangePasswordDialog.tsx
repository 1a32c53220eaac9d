import { useState } from "react";
import { api } from "../data";
import { Field, FormDialog, Input, useToast } from "../ui";

const empty = { current: "", next: "", repeat: "" };

/** Changes the master password; a mismatch or the native refusal shows under the repeat field. */
export function ChangePasswordDialog({ onClose }: { onClose: () => void }) {
  const [fields, setFields] = useState(empty);
  const toast = useToast();
  const set = (key: keyof typeof empty) => (text: string) => setFields((now) => ({ ...now, [key]: text }));

  const change = async () => {
    if (fields.next !== fields.repeat) throw new Error("New passwords don't match");
    await api.changePassword(fields.current, fields.next);
    onClose();
    toast("Password changed. Your recovery key still works.");
  };

  return (
    <FormDialog title="Change master password" submitLabel="Change" width={440} className="flex flex-col gap-4" onSubmit={change} onClose={onClose}>
      <Field label="Current password">
        <Input type="password" autoComplete="current-password" autoFocus value={fields.current} onChange={(event) => set("current")(event.target.value)} />
      </Field>
      <Field label="New password">
        <Input type="password" autoComplete="new-password" value={fields.next} onChange={(event) => set("next")(event.target.value)} />
      </Field>
      <Field label="Repeat new password" showsFailure>
        <Input type="password" autoComplete="new-password" value={fields.repeat} onChange={(event) => set("repeat")(event.target.value)} />
      </Field>
    </FormDialog>
  );
}
