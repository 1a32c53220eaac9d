import { usePropertyList } from "../finance";
import { Select } from "../ui";

/** One of the ledger's properties, or "Not linked" (the empty value). */
export function PropertySelect({ value, onChange, id }: { value: string; onChange: (value: string) => void; id?: string }) {
  const { data: properties = [] } = usePropertyList();
  return (
    <Select id={id} value={value} onChange={(event) => onChange(event.target.value)}>
      <option value="">Not linked</option>
      {properties.map((property) => (
        <option key={property.id} value={String(property.id)}>
          {property.name}
        </option>
      ))}
    </Select>
  );
}
