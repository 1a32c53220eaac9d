import type { ReactNode } from "react";
import type { AssetField, AssetType } from "../finance";
import { formatMoney, formatNumber, parseAmount, today } from "../format";
import { DateInput, Field, Input, Select } from "../ui";
import { assetFieldCheck } from "./assetFieldRules";
import { type FormValues, latestAllowedDate, maturityRefusal, missingText } from "./assetForm";
import { PropertySelect } from "./PropertySelect";

export type AssetFieldInputProps = {
  type: AssetType;
  field: AssetField;
  data: FormValues;
  /** "₹", or the currency code of a bank account abroad. */
  unit: string;
  value: unknown;
  onChange: (value: unknown) => void;
  className?: string;
  hint?: ReactNode;
};

const fixedWidthLabel = /number|uan|pran|isin/i;

function moneyEcho(value: unknown, unit: string): string | null {
  const amount = parseAmount(value as string | number | null);
  if (amount === null || amount < 1000) return null;
  return unit === "₹" ? `= ${formatMoney(amount)}` : `${unit} ${formatNumber(amount, 2)}`;
}

/** One control of the asset form, labelled and hinted as the catalog says. */
export function AssetFieldInput({ type, field, data, unit, value, onChange, className, hint }: AssetFieldInputProps) {
  const label = `${field.labelFor?.(data) ?? field.label}${field.kind === "money" ? ` (${unit})` : ""}`;
  const optional = !field.required && field.default === undefined && field.kind !== "select" && field.kind !== "property";
  const shownHint = hint ?? field.hintFor?.(data) ?? field.hint;
  const echo = field.kind === "money" ? moneyEcho(value, unit) : null;
  const text = value === undefined || value === null ? "" : String(value);
  const required = field.required ? missingText(field) : undefined;
  return (
    <Field
      label={label}
      optional={optional}
      className={className}
      hint={
        shownHint || echo ? (
          <>
            {shownHint}
            {shownHint && echo ? <br /> : null}
            {echo && <span className="num">{echo}</span>}
          </>
        ) : undefined
      }
    >
      {field.kind === "property" ? (
        <PropertySelect value={text} onChange={onChange} />
      ) : field.kind === "select" ? (
        <Select value={text} required={required} onChange={(event) => onChange(event.target.value)}>
          {!field.required && field.default === undefined && <option value="">—</option>}
          {field.options?.map((option) => (
            <option key={option.value} value={option.value}>
              {option.label}
            </option>
          ))}
        </Select>
      ) : field.kind === "date" ? (
        <DateInput
          value={text || null}
          onChange={onChange}
          required={required}
          max={latestAllowedDate(field, today())}
          check={field.key === "maturity" ? (iso) => maturityRefusal(data, iso) : undefined}
        />
      ) : (
        <Input
          value={text}
          required={required}
          check={assetFieldCheck(type, field)}
          placeholder={field.placeholder}
          inputMode={field.kind === "text" ? undefined : "decimal"}
          className={field.kind === "text" && fixedWidthLabel.test(field.label) ? "font-mono" : undefined}
          onChange={(event) => onChange(event.target.value)}
        />
      )}
    </Field>
  );
}
