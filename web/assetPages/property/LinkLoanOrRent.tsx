import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { linkToProperty } from "../../finance";
import { dbQuery } from "../../data";
import { Field, FormDialog, Select } from "../../ui";
import { useLedgerWrite } from "./useLedgerWrite";

const choices = {
  loan: "SELECT id, name FROM assets WHERE type = 'loan' AND is_closed = 0 AND json_extract(data, '$.property_id') IS NULL ORDER BY name",
  rent: "SELECT id, name FROM income WHERE kind = 'rent' AND json_extract(data, '$.property_id') IS NULL ORDER BY name",
} as const;

/** Links a loan, or a rent already kept in Cash flow, to this property. */
export function LinkLoanOrRent({ what, propertyId, onClose }: { what: "loan" | "rent"; propertyId: number; onClose: () => void }) {
  const write = useLedgerWrite();
  const { data: rows } = useQuery({ queryKey: ["property-link-choices", what], queryFn: () => dbQuery<{ id: number; name: string }>(choices[what]) });
  const [chosen, setChosen] = useState("");
  const loan = what === "loan";

  const link = async () => {
    await write(() => linkToProperty(loan ? "assets" : "income", Number(chosen), propertyId), loan ? "Loan linked" : "Rent linked");
    onClose();
  };

  return (
    <FormDialog
      title={loan ? "Link a loan" : "Link rent"}
      submitLabel="Link"
      submitDisabled={!chosen}
      width={440}
      className="flex flex-col gap-3"
      onSubmit={link}
      onClose={onClose}
    >
      {rows && rows.length === 0 ? (
        <p className="text-[13px] text-muted">{loan ? "No unlinked loans. Add one instead." : "No unlinked rent in Cash flow. Add it instead."}</p>
      ) : (
        <Field label={loan ? "Loan" : "Rent income"}>
          <Select value={chosen} onChange={(event) => setChosen(event.target.value)}>
            <option value="">Choose…</option>
            {(rows ?? []).map((row) => (
              <option key={row.id} value={row.id}>
                {row.name}
              </option>
            ))}
          </Select>
        </Field>
      )}
    </FormDialog>
  );
}
