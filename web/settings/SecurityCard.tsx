import { useQuery } from "@tanstack/react-query";
import { ShieldCheck } from "lucide-react";
import { useState } from "react";
import { queryKeys } from "../app";
import { api } from "../data";
import { Button, Card, PathText } from "../ui";
import { CardTitle } from "./CardTitle";
import { ChangePasswordDialog } from "./ChangePasswordDialog";

/** The data folder, and changing the master password. */
export function SecurityCard() {
  const status = useQuery({ queryKey: queryKeys.vaultStatus, queryFn: api.status });
  const [changing, setChanging] = useState(false);
  return (
    <Card title={<CardTitle icon={ShieldCheck}>Security</CardTitle>} pad>
      <p className="text-[13px] text-ink-2">
        Data folder: <PathText path={status.data?.data_dir ?? "…"} className="font-mono text-[12.5px] text-ink" />
      </p>
      <div className="mt-4">
        <Button onClick={() => setChanging(true)}>Change master password</Button>
      </div>
      {changing && <ChangePasswordDialog onClose={() => setChanging(false)} />}
    </Card>
  );
}
