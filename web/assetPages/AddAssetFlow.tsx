import { useState } from "react";
import { KindPicker } from "../charts";
import { type AssetCategory, type AssetType, assetTypeOf, loanKinds } from "../finance";
import { Modal } from "../ui";
import { AssetFormDialog } from "./AssetFormDialog";
import type { FormValues } from "./assetForm";
import { categoryTypes } from "./categoryBlocks";
import { propertyKinds } from "./propertyKinds";

type Step = { step: "type" } | { step: "property" } | { step: "loan" } | { step: "form"; type: AssetType; presets: FormValues };

/** Real estate and loans ask their kind first; every other type opens its form. */
function stepFor(type: AssetType): Step {
  if (type.type === "real_estate") return { step: "property" };
  if (type.type === "loan") return { step: "loan" };
  return { step: "form", type, presets: {} };
}

export type AddAssetFlowProps = {
  category: AssetCategory;
  /** Go straight to this type; none asks which. */
  type?: string | null;
  defaultMember?: number | null;
  onClose: () => void;
  onSaved: (id: number, type: AssetType) => void;
};

/** The pickers that lead to the asset form: what to add, then what kind of property or loan. */
export function AddAssetFlow({ category, type, defaultMember, onClose, onSaved }: AddAssetFlowProps) {
  const types = categoryTypes(category);
  const [state, setState] = useState<Step>(() => {
    const start = (type ? assetTypeOf(type) : null) ?? (types.length === 1 ? types[0] : null);
    return start ? stepFor(start) : { step: "type" };
  });

  if (state.step === "form") {
    return (
      <AssetFormDialog
        type={state.type}
        presets={state.presets}
        defaultMember={defaultMember}
        onClose={onClose}
        onSaved={(id) => onSaved(id, state.type)}
      />
    );
  }
  if (state.step === "loan") {
    const loan = assetTypeOf("loan")!;
    return (
      <Modal open onClose={onClose} title="What kind of loan?" width={600}>
        <KindPicker
          options={loanKinds.map((kind) => ({ key: kind.key, label: kind.label, short: kind.blurb }))}
          onPick={(key) => {
            const kind = loanKinds.find((option) => option.key === key)!;
            setState({ step: "form", type: loan, presets: { ...kind.presets, kind: kind.label } });
          }}
        />
      </Modal>
    );
  }
  if (state.step === "property") {
    const realEstate = assetTypeOf("real_estate")!;
    return (
      <Modal open onClose={onClose} title="What kind of property?">
        <KindPicker
          options={propertyKinds.map((kind) => ({ key: kind.key, label: kind.label, short: kind.short }))}
          onPick={(key) => {
            const kind = propertyKinds.find((option) => option.key === key)!;
            setState({ step: "form", type: realEstate, presets: { ...kind.presets } });
          }}
        />
      </Modal>
    );
  }
  return (
    <Modal open onClose={onClose} title="What would you like to add?">
      <KindPicker
        options={types.map((option) => ({
          key: option.type,
          label: option.label,
          short: option.short,
          note: option.closedToNew ? "existing holdings only" : undefined,
        }))}
        onPick={(key) => setState(stepFor(assetTypeOf(key)!))}
      />
    </Modal>
  );
}
