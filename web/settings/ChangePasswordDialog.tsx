import { useState, type FormEvent } from "react";
import { api, errorMessage } from "../data";
import { Button, Field, Input, Modal, useToast } from "../ui";

const empty = { current: "", next: "", repeat: "" };

export function ChangePasswordDialog({ open, onClose }: { open: boolean; onClose: () => void }) {
  const [fields, setFields] = useState(empty);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const toast = useToast();
  const set = (key: keyof typeof empty) => (text: string) => setFields((now) => ({ ...now, [key]: text }));

  const close = () => {
    setFields(empty);
    setError(null);
    onClose();
  };
  const change = async (event?: FormEvent) => {
    event?.preventDefault();
    if (fields.next !== fields.repeat) {
      setError("New passwords don't match");
      return;
    }
    setBusy(true);
    setError(null);
    try {
      await api.changePassword(fields.current, fields.next);
      close();
      toast("Password changed. Your recovery key still works.");
    } catch (failure) {
      setError(errorMessage(failure));
    } finally {
      setBusy(false);
    }
  };

  return (
    <Modal
      open={open}
      onClose={close}
      title="Change master password"
      width={440}
      footer={
        <>
          <Button variant="ghost" onClick={close}>
            Cancel
          </Button>
          <Button variant="primary" loading={busy} onClick={() => void change()}>
            Change
          </Button>
        </>
      }
    >
      <form className="flex flex-col gap-4" onSubmit={(event) => void change(event)}>
        <Field label="Current password">
          <Input type="password" autoComplete="current-password" autoFocus value={fields.current} onChange={(event) => set("current")(event.target.value)} />
        </Field>
        <Field label="New password">
          <Input type="password" autoComplete="new-password" value={fields.next} onChange={(event) => set("next")(event.target.value)} />
        </Field>
        <Field label="Repeat new password" error={error}>
          <Input type="password" autoComplete="new-password" value={fields.repeat} onChange={(event) => set("repeat")(event.target.value)} />
        </Field>
        {/* Enter in any field changes the password. */}
        <button type="submit" hidden />
      </form>
    </Modal>
  );
}
