import { Field, Input } from "../ui";

export type DriveClient = { open: boolean; clientId: string; secret: string };

type DriveClientFieldsProps = { client: DriveClient; onChange: (client: DriveClient) => void };

/** The user's own Google sign-in client, behind a toggle. */
export function DriveClientFields({ client, onChange }: DriveClientFieldsProps) {
  return (
    <div className="mt-4">
      <button
        type="button"
        aria-expanded={client.open}
        className="cursor-pointer text-[13px] font-medium text-ink-2 hover:text-ink"
        onClick={() => onChange({ ...client, open: !client.open })}
      >
        {client.open ? "▾" : "▸"} Advanced: use your own Google client
      </button>
      {client.open && (
        <div className="mt-3 grid grid-cols-1 gap-4">
          <Field
            label="OAuth client ID"
            hint={
              <>
                A <strong>Desktop app</strong> OAuth client from Google Cloud Console, with the Drive API enabled. Leave empty to use
                Corvane's.
              </>
            }
          >
            <Input
              value={client.clientId}
              placeholder="1234567890-abcdef.apps.googleusercontent.com"
              spellCheck={false}
              onChange={(event) => onChange({ ...client, clientId: event.target.value })}
            />
          </Field>
          <Field label="Client secret">
            <Input type="password" autoComplete="off" value={client.secret} onChange={(event) => onChange({ ...client, secret: event.target.value })} />
          </Field>
        </div>
      )}
    </div>
  );
}
