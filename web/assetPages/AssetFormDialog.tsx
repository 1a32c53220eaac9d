import { type ReactNode, useEffect, useMemo, useState } from "react";
import {
  type AssetField,
  type AssetType,
  bankInterestMethod,
  builtInBanks,
  institutionField,
  savePropertyEntry,
  savePropertyValue,
  syncPropertySummary,
} from "../finance";
import { useAppContext, useMembers } from "../app";
import { type Asset, type AssetInput, editAsset, saveAsset, sameValue } from "../data";
import { today } from "../format";
import { Field, FormDialog, Input, MemberOptions, Select, TextArea } from "../ui";
import { AssetFieldInput } from "./AssetFieldInput";
import {
  addNoun,
  assetFormTitle,
  assetSaveInput,
  bankCurrencies,
  changeFormValue,
  fieldLayout,
  type FormHeader,
  type FormValues,
  initialFormData,
  moneyUnit,
  NAME_REQUIRED,
  namePlaceholder,
  propertyOpening,
  type PropertyOpening,
  readAssetForm,
  withoutStampDuty,
} from "./assetForm";
import { DayCountHint } from "./DayCountHint";
import { valuePreview } from "./valuePreview";

export type AssetFormDialogProps = {
  type: AssetType;
  /** The row being edited; none adds a new asset. */
  row?: Asset | null;
  /** Data laid over a new asset's defaults. */
  presets?: FormValues;
  defaultMember?: number | null;
  onClose: () => void;
  onSaved: (id: number) => void;
};

type AssetToSave = { opening: PropertyOpening | null; input: AssetInput };

/** What the form saves for `header` and `data` as read: a property's stamp duty goes to its entries, not its data. */
function assetToSave(type: AssetType, row: Asset | null, header: FormHeader, data: FormValues): AssetToSave {
  const opening = type.type === "real_estate" ? propertyOpening(data, today()) : null;
  return { opening, input: assetSaveInput(type, row, header, opening ? withoutStampDuty(data) : data) };
}

/**
 * Writes the asset: a new one whole, an edit as the change from what the form
 * held when it opened (`untouched`). A property not yet kept as entries gets
 * its purchase, stamp duty and valuation.
 */
async function writeAsset(type: AssetType, row: Asset | null, untouched: AssetToSave, saved: AssetToSave): Promise<number> {
  const { opening, input } = saved;
  if (row) {
    await editAsset(row, untouched.input, input);
    if (sameValue(untouched, saved)) return row.id;
  }
  const id = row?.id ?? (await saveAsset(input));
  if (opening) {
    for (const entry of opening.entries) await savePropertyEntry({ asset_id: id, ...entry });
    if (opening.valuation) await savePropertyValue({ asset_id: id, ...opening.valuation });
  }
  // The summary fields of a property kept as entries are hidden in the form; they are worked out again from its entries.
  if (type.type === "real_estate") await syncPropertySummary(id);
  return id;
}

export function AssetFormDialog({ type, row = null, presets, defaultMember, onClose, onSaved }: AssetFormDialogProps) {
  const { memberId: selected } = useAppContext();
  const { data: members = [] } = useMembers();
  const initial = useMemo(() => initialFormData(type, row, presets), [type, row, presets]);
  const [data, setData] = useState<FormValues>(initial);
  const [openingHeader] = useState<FormHeader>(() => ({
    name: row?.name ?? "",
    institution: row?.institution ?? "",
    nominee: row?.nominee ?? "",
    notes: row?.notes ?? "",
    currency: row?.currency ?? "INR",
    memberId: row ? row.member_id : (defaultMember ?? selected ?? null),
  }));
  const [header, setHeader] = useState<FormHeader>(openingHeader);
  const [memberTouched, setMemberTouched] = useState(Boolean(row) || defaultMember != null || selected !== null);

  // Until a holder is chosen, a new asset belongs to the first member once the members are known.
  useEffect(() => {
    if (!memberTouched && header.memberId === null && members.length > 0) {
      setHeader((current) => ({ ...current, memberId: members[0].id }));
      setMemberTouched(true);
    }
  }, [memberTouched, header.memberId, members]);

  const setHeaderValue = (key: keyof FormHeader, value: string | number | null) => setHeader((current) => ({ ...current, [key]: value }));
  const setValue = (key: string, value: unknown) => setData((current) => changeFormValue(type, row === null, current, key, value));

  const layout = fieldLayout(type, data);
  const institution = institutionField(type.type, data);
  const unit = moneyUnit(type, header.currency);
  const bankMethod = type.type === "fd" ? bankInterestMethod(header.institution, builtInBanks) : null;
  const preview = valuePreview(type, initial, data, bankMethod?.day_count ?? null, today());

  // Every field has refused what it cannot take before this runs; a reading error left here is a field the form does not show.
  const save = async () => {
    const reading = readAssetForm(type, initial, data);
    const refused = Object.values(reading.errors)[0];
    if (refused) throw new Error(refused);
    const untouched = assetToSave(type, row, openingHeader, readAssetForm(type, initial, initial).data);
    onSaved(await writeAsset(type, row, untouched, assetToSave(type, row, header, reading.data)));
  };

  const fieldInput = (field: AssetField, className?: string, hint?: ReactNode) => (
    <AssetFieldInput
      key={field.key}
      type={type}
      field={field}
      data={data}
      unit={unit}
      value={field.key === "day_count" ? (data.day_count ?? bankMethod?.day_count ?? "periodic") : data[field.key]}
      onChange={(value) => setValue(field.key, value)}
      className={className}
      hint={hint}
    />
  );

  const restInput = (field: AssetField) => {
    if (field.key === "day_count") {
      const useBank = () => setData(({ day_count: _, ...rest }) => rest);
      return fieldInput(field, undefined, <DayCountHint method={bankMethod} typed={(data.day_count as string) ?? null} onUseBank={useBank} />);
    }
    const input = fieldInput(field, field.wide ? "sm:col-span-2" : undefined);
    if (type.type !== "savings" || field.key !== "balance") return input;
    return [
      input,
      <Field key="currency" label="Currency">
        <Select value={header.currency} onChange={(event) => setHeaderValue("currency", event.target.value)}>
          {bankCurrencies.map((code) => (
            <option key={code}>{code}</option>
          ))}
        </Select>
      </Field>,
    ];
  };

  return (
    <FormDialog
      title={assetFormTitle(type, row, data)}
      submitLabel={row ? "Save changes" : `Add ${addNoun(type, data)}`}
      onSubmit={save}
      onClose={onClose}
      width={640}
      className="grid grid-cols-1 gap-4 sm:grid-cols-2"
      aside={<span className="num mr-auto text-[13px] text-muted">{preview}</span>}
    >
      <Field label="Name" className="sm:col-span-2">
        <Input autoFocus required={NAME_REQUIRED} value={header.name} placeholder={namePlaceholder(type, data)} onChange={(event) => setHeaderValue("name", event.target.value)} />
      </Field>
      {layout.top.map((field) => fieldInput(field, "sm:col-span-2"))}
      <Field label="Belongs to">
        <Select
          value={header.memberId === null ? "" : String(header.memberId)}
          onChange={(event) => {
            setMemberTouched(true);
            setHeaderValue("memberId", event.target.value === "" ? null : Number(event.target.value));
          }}
        >
          <MemberOptions members={members} />
        </Select>
      </Field>
      {institution && (
        <Field label={institution.label} optional={institution.optional}>
          <Input value={header.institution} placeholder={institution.placeholder} onChange={(event) => setHeaderValue("institution", event.target.value)} />
        </Field>
      )}
      {layout.idField && fieldInput(layout.idField)}
      {layout.rest.flatMap(restInput)}
      {type.nominee !== "hidden" && (
        <Field label="Nominee" optional={type.nominee === "optional"} hint="Shown on the emergency sheet">
          <Input value={header.nominee} placeholder="Priya Sharma (spouse)" onChange={(event) => setHeaderValue("nominee", event.target.value)} />
        </Field>
      )}
      <Field label="Notes" optional className="sm:col-span-2">
        <TextArea rows={2} value={header.notes} onChange={(event) => setHeaderValue("notes", event.target.value)} />
      </Field>
    </FormDialog>
  );
}
