import { Button, type ButtonProps } from "./Button";
import { useFormState } from "./formContext";

/** The submit button of a kit form: primary unless told, busy while the form's submit runs. */
export function SubmitButton({ variant = "primary", loading = false, ...rest }: Omit<ButtonProps, "type">) {
  const form = useFormState();
  return <Button type="submit" variant={variant} loading={loading || !!form?.pending} {...rest} />;
}
